{begin template}
entity {name} is
