// Starts zenls for ZENTAR sources and connects it to the editor over standard input and
// output.
'use strict';

const vscode = require('vscode');
const { LanguageClient, TransportKind } = require('vscode-languageclient/node');

let client;

function activate(context) {
  const command = vscode.workspace.getConfiguration('zentar').get('zenls.path', 'zenls');
  const server = { command, transport: TransportKind.stdio };
  client = new LanguageClient(
    'zenls',
    'ZENTAR language server',
    { run: server, debug: server },
    { documentSelector: [{ scheme: 'file', language: 'zentar' }] }
  );
  context.subscriptions.push({ dispose: () => client && client.stop() });
  return client.start();
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
