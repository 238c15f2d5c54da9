-- program memory
{begin template}
-- {name} {timestamp}
