#pragma once

#include <string>

namespace brenmoor {

// The "ADDITIONAL TAX CREDITS & SURCHARGES" inputs of one parent.
struct AdditionalCredits {
    std::string federalCreditDescription;  // the engine writes "Child Tax Credit"
    std::string federalCreditAmount;       // the engine writes the child tax credit
    std::string stateCreditDescription;
    std::string stateCreditAmount;         // subtracted from the state tax
    std::string dependentsAge17AndOlder = "0";
    // An entry of the school district list; its trailing "NN%" is the rate.
    std::string schoolDistrict = " (none selected) ";
};

}  // namespace brenmoor
