#pragma once

class Form;

// What a Form asks of each field that joined it. The fields know their Form; the Form knows
// them only through this, so neither includes the other.
class FormMember
{
public:
    virtual ~FormMember() = default;

    // Runs the field's rule and shows or clears its message; true when there is none.
    virtual bool validate() = 0;
    // The Form is being destroyed: the member must not reach it any more.
    virtual void formDestroyed(Form *form) = 0;
};
