#include "assembler/checks.h"

#include "assembler/state.h"

std::string LookUpConstant(const AssemblerState&, std::string_view, long) { return {}; }
int RegisterNumber(const AssemblerState&, std::string_view) { return -1; }
std::string ResolveRegisterName(const AssemblerState&, std::string_view, Report) { return {}; }
std::string CheckFlagCondition(std::string_view) { return {}; }
std::string CheckAddress(std::string_view) { return {}; }
std::string CheckConstantValue(std::string_view) { return {}; }
std::string CheckStoreAddress(std::string_view) { return {}; }
bool CheckLabelName(std::string_view) { return true; }
int HexToInt(std::string_view) { return 0; }
