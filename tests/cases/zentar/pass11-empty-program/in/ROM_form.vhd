{begin template}
{INIT_3F}
{INITP_07}
