v template
