// The name a program gives the design inside the files it writes: the program's name
// without its folders, which HDL tools take only in the form both languages accept.
#pragma once

#include <string_view>

namespace zentar {

// The last part of a path: `demo` for `../src/demo`. The files themselves still go where
// the path says; only the names written into them drop the folders.
std::string_view NameWithoutFolders(std::string_view path);

// A letter, then letters, digits and single underscores, not ending in one, and no
// reserved word of VHDL (in any case) or of Verilog: the names both languages accept.
bool IsHdlIdentifier(std::string_view name);

// One warning line on standard error ("zentar: warning: 'my-prog' is not a valid VHDL
// and Verilog identifier") when `name` is not one; the run goes on all the same.
void WarnUnlessHdlIdentifier(std::string_view program, std::string_view name);

}  // namespace zentar
