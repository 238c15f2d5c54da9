no marker: nothing is copied
