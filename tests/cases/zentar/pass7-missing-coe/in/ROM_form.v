preamble
{begin template}
// {name}
