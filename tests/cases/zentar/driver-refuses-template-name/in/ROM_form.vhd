vhd template
