" ZENTAR sources: comments start with ';', and :make runs zentar on the file.
if exists('b:did_ftplugin')
  finish
endif
let b:did_ftplugin = 1
setlocal comments=:; commentstring=;\ %s
compiler zentar
let b:undo_ftplugin = 'setlocal comments< commentstring< makeprg< errorformat<'
