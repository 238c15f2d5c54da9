// Encoding of one statement into its 18-bit instruction word.
#pragma once
