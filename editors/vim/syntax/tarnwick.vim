" Vim syntax file for Tarnwick scripts (.trw): comments, strings, numbers, labels, keywords, built-in functions.
" Keyword and built-in names are compared by a test with the interpreter's own tables; keep them in step.
if exists("b:current_syntax")
  finish
endif

syntax case ignore
" Names may end in "$" (LEFT$, INKEY$).
syntax iskeyword @,48-57,_,$

syntax keyword tarnwickKeyword alert append as at beep bell binary break byref byval call case clear close cls
syntax keyword tarnwickKeyword color colour continue cycle data dclear ddel dec delete dict dim dkeys do dset
syntax keyword tarnwickKeyword else elseif end endfunction endif endsel endselect endsub endtype erase exit
syntax keyword tarnwickKeyword for function gosub goto if import inc input insert inverse is keyremove kill
syntax keyword tarnwickKeyword let line local locate loop mat mxprint name next nop normal open output pause
syntax keyword tarnwickKeyword playsound pop preserve print push random read redim restore return reverse seek
syntax keyword tarnwickKeyword select sleep sort sound split step stop sub swap system then to type until wait
syntax keyword tarnwickKeyword wend while
syntax keyword tarnwickOperatorWord and or xor not mod div
syntax keyword tarnwickConstant pi tau euler epsilon null inf nan true false
syntax keyword tarnwickBuiltin len left$ right$ mid$ slice$ replace$ word$ token$ format$ instr rinstr
syntax keyword tarnwickBuiltin instrrev ucase$ lcase$ trim$ ltrim$ rtrim$ chr$ asc val cnum str$ string$
syntax keyword tarnwickBuiltin space$ spc$ bin$ bin hex$ hex oct$ oct base$ rnd abs sgn sqr sqrt int floor
syntax keyword tarnwickBuiltin ceil fix frac remainder round min max sin cos tan asin acos atn atan atan2 exp
syntax keyword tarnwickBuiltin log10 log ln sinh cosh tanh isnan isinf date$ time$ timer sum avg iif inkey$
syntax keyword tarnwickBuiltin inkey ubound lbound empty find join$ eof lof tell loc seek freefile fileexists
syntax keyword tarnwickBuiltin dlen dhas keyexists dget$ dget mxdim mxzeros mxones mxid mxrnd mxlinspace
syntax keyword tarnwickBuiltin mxtrans mxprod mxpow mxtrace mxdet mxinv mxrows mxcolumns mxcols mxorder mxsym
syntax keyword tarnwickBuiltin mxisum mxiprod mxadd mxsub mxscale mxnorm mxdiag mxsolve mxcopy mxouter
syntax keyword tarnwickBuiltin mxreshape mxequal mxdot mxcross mxrow mxcol mxhadamard mxdivel mxpowel mxmin
syntax keyword tarnwickBuiltin mxmax mxmean mxrank mxlu mxqr mxvander mxcholesky mxjacobi mxprint rat num den
syntax keyword tarnwickBuiltin rinv rabs complex real imag cabs carg conj rect cexp clog clog10 csqrt csin
syntax keyword tarnwickBuiltin ccos ctan csinh ccosh ctanh casin cacos catan
syntax keyword tarnwickClauseWord in using tab spc space
syntax keyword tarnwickType string integer long single double boolean

syntax match tarnwickNumber "\v<\d+/\d+[rR]>"
syntax match tarnwickNumber "\v%(<\d+\.?\d*|\.\d+)%([eE][-+]?\d*)?[rRiIjJ]?>"
syntax match tarnwickLabel "^\s*\h\w*\$\=:"
syntax match tarnwickEscape contained +""\|\\x..\|\\.+
syntax region tarnwickString start=+"+ skip=+""\|\\"+ end=+"+ contains=tarnwickEscape
syntax match tarnwickComment "'.*$" contains=@Spell
syntax match tarnwickComment "\c\<rem\>.*$" contains=@Spell
syntax region tarnwickComment start="/'" end="'/" contains=@Spell

highlight default link tarnwickKeyword Statement
highlight default link tarnwickOperatorWord Operator
highlight default link tarnwickConstant Constant
highlight default link tarnwickBuiltin Function
highlight default link tarnwickClauseWord Keyword
highlight default link tarnwickType Type
highlight default link tarnwickNumber Number
highlight default link tarnwickLabel Label
highlight default link tarnwickString String
highlight default link tarnwickEscape SpecialChar
highlight default link tarnwickComment Comment

let b:current_syntax = "tarnwick"
