# The program's window title and the dialog's menu, shared by the tests that run the program.
readonly titel='^Zeichenpult$'
readonly menue="Was machen?"$'\n'" (0) nix"$'\n'" (1) Punkt zeichnen"$'\n'" (2) Kreis zeichnen"$'\n'\
" (3) Linie zeichnen"$'\n'" (4) Rechteck zeichnen"$'\n'" (5) Dreieck zeichnen"$'\n'
