-- Drives zenls through Neovim's own LSP client, as a user would: opens a source with
-- mistakes and a correct one, and writes one line per feature to $ZENLS_RESULTS:
-- "PASS name" or "FAIL name: what was seen". Run headless with editors/vim on the
-- runtimepath, then quits.
local results = {}

local function check(name, ok, seen)
  if ok then
    table.insert(results, 'PASS ' .. name)
  else
    table.insert(results, 'FAIL ' .. name .. ': ' .. vim.inspect(seen):gsub('\n', ' '))
  end
end

local function clients_of(buf)
  local found = {}
  for _, client in pairs(vim.lsp.buf_get_clients(buf)) do
    table.insert(found, client)
  end
  return found
end

local function request(buf, method, params)
  local answers = vim.lsp.buf_request_sync(buf, method, params, 10000) or {}
  for _, answer in pairs(answers) do
    return answer.result, answer.err
  end
  return nil, 'no answer'
end

-- The contentChanges of every didChange the client sent, from its log of the messages.
local function sent_changes()
  local changes = {}
  for _, line in ipairs(vim.fn.readfile(vim.lsp.get_log_path())) do
    if line:find('textDocument/didChange', 1, true) then
      table.insert(changes, line)
    end
  end
  return changes
end

local function run()
  -- The client logs each message it sends, so that the form of its changes can be seen.
  vim.lsp.set_log_level('debug')
  vim.cmd('edit ' .. vim.fn.fnameescape(vim.env.ZENLS_SOURCE))
  local buf = vim.api.nvim_get_current_buf()
  local uri = vim.uri_from_bufnr(buf)
  check('filetype', vim.bo[buf].filetype == 'zentar', vim.bo[buf].filetype)
  check('attach', vim.wait(10000, function() return #clients_of(buf) > 0 end, 20), 'no client')

  -- Diagnostics: the two errors, at the line and column of the offending text.
  local errors = vim.diagnostic.severity.ERROR
  vim.wait(10000, function() return #vim.diagnostic.get(buf, { severity = errors }) >= 2 end, 20)
  local places = {}
  for _, diagnostic in ipairs(vim.diagnostic.get(buf, { severity = errors })) do
    table.insert(places, diagnostic.lnum .. ':' .. diagnostic.col)
  end
  table.sort(places)
  check('diagnostics', table.concat(places, ' ') == '7:5 8:9', places)

  -- An edit typed into line 8 goes to the server as its range only, and the label it
  -- names now is found: one error is left.
  vim.api.nvim_buf_set_text(buf, 7, 5, 7, 12, { 'start' })
  local left = {}
  vim.wait(10000, function()
    left = {}
    for _, diagnostic in ipairs(vim.diagnostic.get(buf, { severity = errors })) do
      table.insert(left, diagnostic.lnum .. ':' .. diagnostic.col)
    end
    return #left == 1
  end, 20)
  local changes = sent_changes()
  local ranged = #changes > 0
  for _, change in ipairs(changes) do
    ranged = ranged and change:find('range', 1, true) ~= nil and change:find('jump start', 1, true) == nil
  end
  check('incremental change', ranged and table.concat(left, ' ') == '8:9', { left, changes })

  -- Hover on JUMP NZ, loop: its address and word.
  local hover = request(buf, 'textDocument/hover', { textDocument = { uri = uri }, position = { line = 6, character = 1 } })
  local shown = hover and hover.contents and hover.contents.value or ''
  check('hover', shown:find('=> 003 35401', 1, true) ~= nil, hover)

  -- Go to definition from "start" in the last line lands on the label of line 4.
  vim.api.nvim_win_set_cursor(0, { 10, 7 })
  vim.lsp.buf.definition()
  vim.wait(5000, function() return vim.api.nvim_win_get_cursor(0)[1] == 4 end, 20)
  local cursor = vim.api.nvim_win_get_cursor(0)
  check('definition', cursor[1] == 4 and cursor[2] == 0, cursor)

  -- Completion after "JUMP NZ, " offers the labels.
  local completion = request(buf, 'textDocument/completion', { textDocument = { uri = uri }, position = { line = 6, character = 9 } })
  local labels = {}
  for _, item in ipairs(completion and (completion.items or completion) or {}) do
    labels[item.label] = true
  end
  check('completion', labels.start and labels.loop, labels)

  -- Rename loop to again: the label and its use change, nothing else.
  local before = vim.api.nvim_buf_get_lines(buf, 0, -1, false)
  vim.api.nvim_win_set_cursor(0, { 7, 10 })
  vim.lsp.buf.rename('again')
  vim.wait(5000, function() return vim.api.nvim_buf_get_lines(buf, 6, 7, false)[1] == 'JUMP NZ, again' end, 20)
  local after = vim.api.nvim_buf_get_lines(buf, 0, -1, false)
  local expected = vim.deepcopy(before)
  expected[5] = expected[5]:gsub('^loop:', 'again:')
  expected[7] = 'JUMP NZ, again'
  check('rename', vim.deep_equal(after, expected), after)

  -- Formatting a correct source gives zentar's reformatted file.
  vim.cmd('edit ' .. vim.fn.fnameescape(vim.env.ZENLS_FORMATTED_SOURCE))
  local good = vim.api.nvim_get_current_buf()
  vim.wait(10000, function() return #clients_of(good) > 0 end, 20)
  if vim.lsp.buf.format then
    vim.lsp.buf.format({ timeout_ms = 10000 })
  else
    vim.lsp.buf.formatting_sync(nil, 10000)
  end
  local fmt = {}
  for _, line in ipairs(vim.fn.readfile(vim.env.ZENLS_FMT)) do
    table.insert(fmt, (line:gsub('\r$', '')))
  end
  local formatted = vim.api.nvim_buf_get_lines(good, 0, -1, false)
  check('formatting', vim.deep_equal(formatted, fmt), formatted)
end

local ok, problem = pcall(run)
if not ok then
  check('script', false, problem)
end
vim.fn.writefile(results, vim.env.ZENLS_RESULTS)
vim.cmd('qa!')
