#pragma once
// The control block of the tests' stand-in refrigerant-property library: it
// records every call's arguments as they arrive and answers what the test
// scripted for that entry point (outputs in the order of the entry point's
// output arguments, the error code and text).

#include <map>
#include <string>
#include <vector>

struct FakeRefpropCall {
    std::string name;
    std::vector<double> doubles;     // the scalar double arguments, in order
    std::vector<int> ints;           // the scalar int arguments but the error code, in order
    std::vector<std::string> texts;  // the character arguments, up to their lengths' NUL
    std::vector<int> lengths;        // the appended lengths
    std::vector<double> composition; // the 20 mole fractions, when the entry takes them
};

struct FakeRefpropAnswer {
    std::vector<double> outputs;
    std::vector<int> intOutputs;
    int ierr = 0;
    std::string herr;
};

struct FakeRefpropControl {
    std::vector<FakeRefpropCall> calls;
    std::map<std::string, FakeRefpropAnswer> answers;

    void Reset()
    {
        calls.clear();
        answers.clear();
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const FakeRefpropCall& call : calls)
            names.push_back(call.name);
        return names;
    }
    const FakeRefpropCall* Last(const std::string& name) const
    {
        for (auto call = calls.rbegin(); call != calls.rend(); ++call)
            if (call->name == name)
                return &*call;
        return nullptr;
    }
};

extern "C" FakeRefpropControl* FakeRefpropControlBlock();
