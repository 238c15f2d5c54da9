-- Neovim (0.7 and later): zenls, the ZENTAR language server, for every buffer of
-- filetype zentar. One server serves them all; set vim.g.zenls_command to run another
-- program than the zenls on PATH, or vim.g.zenls_disabled to leave it off.
if vim.g.zenls_disabled or not vim.lsp or not vim.api.nvim_create_autocmd then
  return
end

local client_id = nil

local function attach(args)
  local command = vim.g.zenls_command or 'zenls'
  if vim.fn.executable(command) == 0 then
    return
  end
  if client_id == nil or vim.lsp.client_is_stopped(client_id) then
    client_id = vim.lsp.start_client({
      name = 'zenls',
      cmd = { command },
      root_dir = vim.fn.fnamemodify(vim.api.nvim_buf_get_name(args.buf), ':p:h'),
    })
  end
  if client_id ~= nil then
    vim.lsp.buf_attach_client(args.buf, client_id)
  end
end

vim.api.nvim_create_autocmd('FileType', { pattern = 'zentar', callback = attach })
