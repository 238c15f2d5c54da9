// Template copying and INIT field filling, shared by PASS 7 to PASS 9.
#pragma once
