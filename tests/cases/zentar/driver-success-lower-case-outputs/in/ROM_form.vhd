{begin template}
-- {name}
