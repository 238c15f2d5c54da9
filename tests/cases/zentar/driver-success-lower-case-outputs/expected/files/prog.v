// prog
