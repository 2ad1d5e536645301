// How many windows DoModal has run so far: a step can tell whether it opened one (a question of
// the program's own, another window).
#pragma once

int FinestreModaliAperte();
