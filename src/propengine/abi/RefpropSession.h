#pragma once
// The one context behind the entry points, with its lock, and the frame
// every entry point runs its body in: outputs cleared first, every failure
// caught and turned into a code and a text, nothing thrown across the
// boundary, nothing written to the terminal.

#include "propengine/PropertyContext.h"
#include "propengine/PropertyError.h"

#include <functional>
#include <mutex>
#include <string>

namespace propengine {

class RefpropSession {
public:
    static RefpropSession& Instance();

    // Runs body under the lock; its result is the warning code (0 or < 0).
    void Run(int* ierr, char* herr, int lerr, const std::function<int(PropertyContext&)>& body);
    // The same for an entry point without error outputs: false on failure.
    bool RunQuietly(const std::function<void(PropertyContext&)>& body);

private:
    std::mutex mutex_;
    PropertyContext context_;
};

// A character argument: up to its length or its first NUL.
std::string ArgumentText(const char* text, int length);
// Writes at most length - 1 characters and a NUL.
void CopyText(char* target, int length, const std::string& text);

} // namespace propengine
