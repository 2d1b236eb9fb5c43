// A pointer-hook library for the colour-pick tests: instead of watching the
// desktop it reports the mouse messages a test scripted, through the test's
// own reporter, as soon as the hook starts.

#include <vector>

namespace {

using Reporter = void (*)(void* window, unsigned mouseMessage);

struct Script {
    Reporter reporter = nullptr;
    std::vector<unsigned> messages;
    bool failStart = false;
    bool hooked = false;
};

Script& TheScript()
{
    static Script script;
    return script;
}

} // namespace

extern "C" void FakePointerHookScript(Reporter reporter, const unsigned* messages, int count, int failStart)
{
    Script& script = TheScript();
    script.reporter = reporter;
    script.messages.assign(messages, messages + count);
    script.failStart = failStart != 0;
}

extern "C" int PointerHookStart(void* window)
{
    Script& script = TheScript();
    if (script.failStart || window == nullptr)
        return 0;
    script.hooked = true;
    if (script.reporter != nullptr) {
        for (unsigned message : script.messages)
            script.reporter(window, message);
    }
    return 1;
}

extern "C" void PointerHookEnd()
{
    TheScript().hooked = false;
}

extern "C" int IsPointerHook()
{
    return TheScript().hooked ? 1 : 0;
}
