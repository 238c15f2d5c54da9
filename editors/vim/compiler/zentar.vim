" :make runs zentar on the current source and reads its diagnostic lines
" (ZENTAR_DIAGNOSTICS=gnu): FILE:LINE:COLUMN: error: MESSAGE and warning: lines,
" FILE:LINE: lines, and FILE: lines for a failure or the closing note. The console
" transcript on standard output is left out of the quickfix list.
if exists('current_compiler')
  finish
endif
let current_compiler = 'zentar'

CompilerSet makeprg=ZENTAR_DIAGNOSTICS=gnu\ zentar\ %:r
CompilerSet errorformat=%f:%l:%c:\ %t%*[a-z]:\ %m,%f:%l:\ %t%*[a-z]:\ %m,%f:\ %t%*[a-z]:\ %m,%-G%.%#
