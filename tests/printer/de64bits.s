# A 64-bit DLL that does nothing, for the 32-bit program to refuse: only MinGW's x86-64 binutils
# are needed, not a whole 64-bit compiler.
    .text
    .globl DllMain
DllMain:
    movl $1, %eax
    ret
