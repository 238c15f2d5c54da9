{begin template}
-- {name} {timestamp}
