#pragma once
// A credential in an instrument file: written only in the protected form of
// the user's secret store, read back from it, and taken as it is from older
// files that hold it plain. The label names it in the log, never its text.

#include <string>

// Empty, with a log line, when the secret cannot be protected.
std::string ProtectedSecretText(const std::string& secret, const std::string& label);
// Empty, with a log line, for a protected value that cannot be opened (another
// user's key, a damaged value); unreadable, when given, tells that case apart
// from a secret that was never stored.
std::string OpenedSecretText(const std::string& stored, const std::string& label, bool* unreadable = nullptr);
