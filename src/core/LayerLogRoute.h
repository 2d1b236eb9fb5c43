#pragma once
// The platform layer reports its own failures (a refused sender, a missing sound
// device) through a sink; start-up points that sink at the operation log.

void RouteLayerLogToOperationLog();
