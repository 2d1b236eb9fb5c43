#pragma once
// Secrets kept for this user (the operator password in the settings): sealed
// with authenticated encryption under a random key of the user's, made on first
// use in a file of mode 0600 under $XDG_CONFIG_HOME (default ~/.config).

#include "win/kernel/WinTypes.h"

#include <string>

namespace win {

// The protected form is text ("ZPS1:" and Base64), fit for a settings value.
BOOL ProtectSecret(const std::string& secret, std::string& protectedText);
// Whether a stored value has the protected form (else it is older plain text).
BOOL IsProtectedSecret(const std::string& text);
// FALSE when the text is not a protected form, was changed, or was sealed with
// another key.
BOOL UnprotectSecret(const std::string& protectedText, std::string& secret);

// The key file of the user.
std::string SecretKeyPath();

} // namespace win
