#include "app/services/ChannelRangeText.h"

#include "acquisition/engine/CAllLogger.h"
#include "app/shared/CChannelServices.h"

void NormalizeChannelRangeText(const CAllLogger* loggers, int channel, int pasteColumn, std::string& text)
{
    int kind = 0;
    if (loggers) {
        int logger = -1;
        int loggerChannel = -1;
        loggers->FindChannel(channel, logger, loggerChannel);
        if (logger >= 0)
            kind = loggers->GetLoggerKind(logger);
    }
    CChannelServices::NormalizeRangeTextOfKind(kind, pasteColumn, text);
}
