#pragma once
// A refused line save, as every kind's line entry returns it: the field that gets the focus, the
// message box and its text. The caller shows it once its transaction has ended.
#include <string>

#include "ui/prompter.h"

namespace business {

// A refused save: the field that gets the focus, the message box and its text.
struct LineRefusal {
    enum Field {
        Ywxh,
        Zzrq,
        Type,
        State,
        Category,
        HouseType,
        Skrq,
        Community,
        Building,
        Household,
        UnitAmount,
        PersonalAmount,
        InterestAmount,
        AccountNumber,
        BankAccount,
        None,  // modify: the line is gone
    } field;
    std::string caption;
    ui::Icon icon;
    std::string message;
};

}  // namespace business
