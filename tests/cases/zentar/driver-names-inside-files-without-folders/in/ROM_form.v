{begin template}
module {name} (
