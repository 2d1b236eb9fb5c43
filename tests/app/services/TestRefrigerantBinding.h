#pragma once
// A refrigerant binding of the test's own in place of the program's, made
// after "RPPrefix" is set so that it reads that folder. The program's binding
// is made once per process and would keep the folder and the library of
// whichever test came first.

#include "calc/refprop/CRefPropObj.h"
#include "calc/refprop/RefPropFolder.h"

#include <cstdlib>
#include <memory>
#include <string>

class TestRefrigerantBinding {
public:
    explicit TestRefrigerantBinding(const std::string& prefix)
    {
        setenv("RPPrefix", prefix.c_str(), 1);
        m_binding = std::make_unique<CRefPropObj>();
        SetRefPropObj(m_binding.get());
    }
    ~TestRefrigerantBinding()
    {
        SetRefPropObj(nullptr);
        unsetenv("RPPrefix");
        ResetRefPropFolder();
    }
    TestRefrigerantBinding(const TestRefrigerantBinding&) = delete;
    TestRefrigerantBinding& operator=(const TestRefrigerantBinding&) = delete;

private:
    std::unique_ptr<CRefPropObj> m_binding;
};
