config
Imm
Doc
