// How many boxes AfxMessageBox has shown so far: a step can tell whether it had to speak.
#pragma once

int AfxMessageBoxCount();
