" Tarnwick scripts end in .trw.
autocmd BufRead,BufNewFile *.trw setfiletype tarnwick
