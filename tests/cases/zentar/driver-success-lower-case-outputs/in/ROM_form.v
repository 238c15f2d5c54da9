{begin template}
// {name}
