Template of the VHDL program memory written by the ZENTAR assembler.

Nothing above the begin marker line is copied, so this preamble is free text.
Below it the assembler fills, at most once per line:
  name       the program name (the source file name without .zas)
  timestamp  the time of assembly
  INIT_00 .. INIT_3F   64 hex digits: bits 15-0 of sixteen words each,
                       the highest address leftmost
  INITP_00 .. INITP_07 64 hex digits: bits 17-16 of 128 words each,
                       two words per digit, the highest pair leftmost
Blank lines are dropped and TABs become spaces.

The memory is plain VHDL: a 1024 x 18 ROM with a registered read port,
which synthesis tools map to one block RAM and simulators run as it is.
{begin template}
-- Program memory of the ZENTAR program {name}: 1024 words of 18 bits.
-- Written by the ZENTAR assembler on {timestamp}; edit ROM_form.vhd, not this file.
library ieee;
use ieee.std_logic_1164.all;
use ieee.numeric_std.all;

entity {name} is
  port (
    clock        : in  std_logic;
    read_address : in  std_logic_vector(9 downto 0);
    read_data    : out std_logic_vector(17 downto 0));
end entity {name};

architecture behavioural of {name} is

  type field_array is array (natural range <>) of std_logic_vector(255 downto 0);

  -- Bits 15-0 of words 16n to 16n+15, word 16n in the rightmost 16 bits.
  constant low_fields : field_array(0 to 63) := (
    X"{INIT_00}",
    X"{INIT_01}",
    X"{INIT_02}",
    X"{INIT_03}",
    X"{INIT_04}",
    X"{INIT_05}",
    X"{INIT_06}",
    X"{INIT_07}",
    X"{INIT_08}",
    X"{INIT_09}",
    X"{INIT_0A}",
    X"{INIT_0B}",
    X"{INIT_0C}",
    X"{INIT_0D}",
    X"{INIT_0E}",
    X"{INIT_0F}",
    X"{INIT_10}",
    X"{INIT_11}",
    X"{INIT_12}",
    X"{INIT_13}",
    X"{INIT_14}",
    X"{INIT_15}",
    X"{INIT_16}",
    X"{INIT_17}",
    X"{INIT_18}",
    X"{INIT_19}",
    X"{INIT_1A}",
    X"{INIT_1B}",
    X"{INIT_1C}",
    X"{INIT_1D}",
    X"{INIT_1E}",
    X"{INIT_1F}",
    X"{INIT_20}",
    X"{INIT_21}",
    X"{INIT_22}",
    X"{INIT_23}",
    X"{INIT_24}",
    X"{INIT_25}",
    X"{INIT_26}",
    X"{INIT_27}",
    X"{INIT_28}",
    X"{INIT_29}",
    X"{INIT_2A}",
    X"{INIT_2B}",
    X"{INIT_2C}",
    X"{INIT_2D}",
    X"{INIT_2E}",
    X"{INIT_2F}",
    X"{INIT_30}",
    X"{INIT_31}",
    X"{INIT_32}",
    X"{INIT_33}",
    X"{INIT_34}",
    X"{INIT_35}",
    X"{INIT_36}",
    X"{INIT_37}",
    X"{INIT_38}",
    X"{INIT_39}",
    X"{INIT_3A}",
    X"{INIT_3B}",
    X"{INIT_3C}",
    X"{INIT_3D}",
    X"{INIT_3E}",
    X"{INIT_3F}");

  -- Bits 17-16 of words 128n to 128n+127, word 128n in the rightmost 2 bits.
  constant top_fields : field_array(0 to 7) := (
    X"{INITP_00}",
    X"{INITP_01}",
    X"{INITP_02}",
    X"{INITP_03}",
    X"{INITP_04}",
    X"{INITP_05}",
    X"{INITP_06}",
    X"{INITP_07}");

  type word_array is array (0 to 1023) of std_logic_vector(17 downto 0);

  function unpack return word_array is
    variable words : word_array;
    variable low   : natural;
    variable top   : natural;
  begin
    for address in words'range loop
      low := 16 * (address mod 16);
      top := 2 * (address mod 128);
      words(address) := top_fields(address / 128)(top + 1 downto top)
                        & low_fields(address / 16)(low + 15 downto low);
    end loop;
    return words;
  end function unpack;

  constant rom : word_array := unpack;

begin

  read_port : process (clock)
  begin
    if rising_edge(clock) then
      read_data <= rom(to_integer(unsigned(read_address)));
    end if;
  end process read_port;

end architecture behavioural;
