#include "propengine/abi/RefpropSession.h"
#include "propengine/RefpropAbi.h"

#include <cstring>
#include <exception>

namespace propengine {

namespace {

std::string WarningText(int code)
{
    if (code == kRefpropPhaseUndecided)
        return "phase undecided: the pressure lies on the saturation line; the liquid state is given";
    if (code == kRefpropExtrapolated)
        return "the state lies outside the equation's limits and is extrapolated";
    if (code == kRefpropPseudoCritical)
        return "the critical-point search did not converge for this composition; the composition's reducing "
               "(pseudo-critical) state is given";
    if (code == kRefpropTransportPartial)
        return "the conductivity lacks its critical enhancement, which the data do not give";
    return {};
}

} // namespace

RefpropSession& RefpropSession::Instance()
{
    static RefpropSession session;
    return session;
}

void RefpropSession::Run(int* ierr, char* herr, int lerr, const std::function<int(PropertyContext&)>& body)
{
    int code = 0;
    std::string text;
    try {
        const std::lock_guard lock(mutex_);
        code = body(context_);
        text = code == kRefpropPairMissing ? context_.PairWarning() : WarningText(code);
    } catch (const PropertyError& error) {
        code = error.Code();
        text = error.what();
    } catch (const std::exception& error) {
        code = kRefpropNoConvergence;
        text = error.what();
    } catch (...) {
        code = kRefpropNoConvergence;
        text = "unexpected failure";
    }
    if (ierr)
        *ierr = code;
    CopyText(herr, lerr, text);
}

bool RefpropSession::RunQuietly(const std::function<void(PropertyContext&)>& body)
{
    try {
        const std::lock_guard lock(mutex_);
        body(context_);
        return true;
    } catch (...) {
        return false;
    }
}

std::string ArgumentText(const char* text, int length)
{
    if (!text || length <= 0)
        return {};
    const void* end = std::memchr(text, '\0', static_cast<size_t>(length));
    return std::string(text, end ? static_cast<const char*>(end) - text : length);
}

void CopyText(char* target, int length, const std::string& text)
{
    if (!target || length <= 0)
        return;
    const size_t count = std::min(text.size(), static_cast<size_t>(length - 1));
    std::memcpy(target, text.data(), count);
    target[count] = '\0';
}

} // namespace propengine
