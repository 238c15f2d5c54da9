module demo (
