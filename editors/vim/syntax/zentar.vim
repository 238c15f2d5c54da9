" ZENTAR assembler sources: mnemonics, directives, registers, flag conditions, labels,
" hexadecimal numbers and comments. Instruction words are case-insensitive; names
" keep their case.
if exists('b:current_syntax')
  finish
endif

syntax case ignore
syntax keyword zentarMnemonic LOAD AND OR XOR TEST COMPARE ADD ADDCY SUB SUBCY
syntax keyword zentarMnemonic INPUT OUTPUT FETCH STORE JUMP CALL RETURN RETURNI
syntax keyword zentarMnemonic SR0 SR1 SRX SRA RR SL0 SL1 SLX SLA RL ENABLE DISABLE
syntax keyword zentarDirective CONSTANT NAMEREG ADDRESS INST
syntax keyword zentarKeyword INTERRUPT
syntax match zentarCondition "\v<(N?Z|N?C)>"
syntax match zentarRegister "\v<s[0-9a-f]>"
syntax match zentarNumber "\v<[0-9a-f]{2}>|<[0-9a-f]{3}>|<[0-9a-f]{5}>"
syntax case match
syntax match zentarLabel "\v^\s*[^;:]+:"
syntax match zentarComment ";.*$" contains=@Spell

highlight default link zentarMnemonic Statement
highlight default link zentarDirective PreProc
highlight default link zentarKeyword Keyword
highlight default link zentarCondition Conditional
highlight default link zentarRegister Identifier
highlight default link zentarNumber Number
highlight default link zentarLabel Label
highlight default link zentarComment Comment

let b:current_syntax = 'zentar'
