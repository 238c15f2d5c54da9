Template of the Verilog program memory written by the ZENTAR assembler.

Nothing above the begin marker line is copied, so this preamble is free text.
Below it the assembler fills, at most once per line:
  name       the program name (the source file name without .zas)
  timestamp  the time of assembly
  INIT_00 .. INIT_3F   64 hex digits: bits 15-0 of sixteen words each,
                       the highest address leftmost
  INITP_00 .. INITP_07 64 hex digits: bits 17-16 of 128 words each,
                       two words per digit, the highest pair leftmost
An INIT field is filled only where its braces are the first of the line,
so Verilog concatenations open and close on lines of their own.
Blank lines are dropped and TABs become spaces.

The memory is plain Verilog-2001: a 1024 x 18 ROM with a registered read
port, which synthesis tools map to one block RAM and simulators run as it is.
{begin template}
// Program memory of the ZENTAR program {name}: 1024 words of 18 bits.
// Written by the ZENTAR assembler on {timestamp}; edit ROM_form.v, not this file.
`timescale 1ns / 1ps

module {name} (
  input  wire        clock,
  input  wire [9:0]  read_address,
  output reg  [17:0] read_data
);

  // Bits 15-0 of every word, word 0 in the rightmost 16 bits.
  localparam [16383:0] LOW_BITS = {
    256'h{INIT_3F},
    256'h{INIT_3E},
    256'h{INIT_3D},
    256'h{INIT_3C},
    256'h{INIT_3B},
    256'h{INIT_3A},
    256'h{INIT_39},
    256'h{INIT_38},
    256'h{INIT_37},
    256'h{INIT_36},
    256'h{INIT_35},
    256'h{INIT_34},
    256'h{INIT_33},
    256'h{INIT_32},
    256'h{INIT_31},
    256'h{INIT_30},
    256'h{INIT_2F},
    256'h{INIT_2E},
    256'h{INIT_2D},
    256'h{INIT_2C},
    256'h{INIT_2B},
    256'h{INIT_2A},
    256'h{INIT_29},
    256'h{INIT_28},
    256'h{INIT_27},
    256'h{INIT_26},
    256'h{INIT_25},
    256'h{INIT_24},
    256'h{INIT_23},
    256'h{INIT_22},
    256'h{INIT_21},
    256'h{INIT_20},
    256'h{INIT_1F},
    256'h{INIT_1E},
    256'h{INIT_1D},
    256'h{INIT_1C},
    256'h{INIT_1B},
    256'h{INIT_1A},
    256'h{INIT_19},
    256'h{INIT_18},
    256'h{INIT_17},
    256'h{INIT_16},
    256'h{INIT_15},
    256'h{INIT_14},
    256'h{INIT_13},
    256'h{INIT_12},
    256'h{INIT_11},
    256'h{INIT_10},
    256'h{INIT_0F},
    256'h{INIT_0E},
    256'h{INIT_0D},
    256'h{INIT_0C},
    256'h{INIT_0B},
    256'h{INIT_0A},
    256'h{INIT_09},
    256'h{INIT_08},
    256'h{INIT_07},
    256'h{INIT_06},
    256'h{INIT_05},
    256'h{INIT_04},
    256'h{INIT_03},
    256'h{INIT_02},
    256'h{INIT_01},
    256'h{INIT_00}
  };

  // Bits 17-16 of every word, word 0 in the rightmost 2 bits.
  localparam [2047:0] TOP_BITS = {
    256'h{INITP_07},
    256'h{INITP_06},
    256'h{INITP_05},
    256'h{INITP_04},
    256'h{INITP_03},
    256'h{INITP_02},
    256'h{INITP_01},
    256'h{INITP_00}
  };

  reg [17:0] rom [0:1023];

  integer address;
  initial
    for (address = 0; address < 1024; address = address + 1)
      rom[address] = {TOP_BITS[2 * address +: 2], LOW_BITS[16 * address +: 16]};

  always @(posedge clock)
    read_data <= rom[read_address];

endmodule
