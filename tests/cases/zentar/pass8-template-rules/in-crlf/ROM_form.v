preamble {name} {INIT_00}
 
-- the marker: {begin template}
	-- {name} at {timestamp}, {name} again


entity {name} is
  X"{INIT_00}",
  X"{INIT_01}", -- {INIT_02}
  X"{INITP_00}",
  X"{INIT_3F}",
  X"{INITP_07}",
  {keep, this} {INIT_00}
} {INIT_00}
{begin template} copied this time
end {name}; {timestamp} {timestamp}