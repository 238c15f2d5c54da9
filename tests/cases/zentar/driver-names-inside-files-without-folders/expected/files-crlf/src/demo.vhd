entity demo is
