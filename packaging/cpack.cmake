# `cpack` (or `cpack --preset release`) turns the install rules into a Debian package
# and a tarball.
set(CPACK_PACKAGE_NAME zentar)
set(CPACK_PACKAGE_VENDOR "ZENTAR tool chain project")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "assembler and loaders for the ZENTAR 8-bit soft processor")
# Lines of at most 79 characters: the package's control file shows them with one space
# in front, and Debian's limit is 80.
set(CPACK_PACKAGE_DESCRIPTION
    "ZENTAR is an 8-bit soft processor for FPGA designs. This tool chain turns a
ZENTAR assembly program into every file needed to put it into the processor's
program memory. zentar assembles it into VHDL and Verilog memory definitions,
a coefficient file, a model script and memory images, memloc writes the
block-memory map of a placed design, and chainprep and scanload make an SVF
file that loads the program over JTAG. zendis turns a memory image back into
a source and names words for waveform viewers. zenls is a language server;
Vim, Neovim and VS Code packages use it. The templates and an example
program are in /usr/share/zentar, the language guide in /usr/share/doc/zentar.")
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "ZENTAR tool chain project")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
