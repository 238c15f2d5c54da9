{begin template}
// {name} {timestamp}
