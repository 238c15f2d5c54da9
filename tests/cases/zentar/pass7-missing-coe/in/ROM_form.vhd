preamble
{begin template}
-- {name}
