// SPDX-License-Identifier: MIT
#pragma once

// A window's global variable (kxCPThreadsF and the like) for as long as the window lives: set as
// the window is made, before its parts (so code their making reaches finds the window), and
// cleared as the window goes, unless a newer window has taken the variable meanwhile. Declare it
// as the window's first member. On the user interface thread only.
template <class Form>
class FormVariable {
public:
    FormVariable(Form*& global, Form* window) : variable(global), form(window) { variable = form; }
    ~FormVariable()
    {
        if (variable == form)
            variable = nullptr;
    }
    FormVariable(const FormVariable&) = delete;
    FormVariable& operator=(const FormVariable&) = delete;

private:
    Form*& variable;
    Form* const form;
};
