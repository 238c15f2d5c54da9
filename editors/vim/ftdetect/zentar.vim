" ZENTAR assembler sources.
autocmd BufRead,BufNewFile *.zas setfiletype zentar
