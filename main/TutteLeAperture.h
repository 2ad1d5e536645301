// Every window a window folder opens in a folder above it, registered in the table of openings:
// run once at start-up, before the main window opens any archive.
#pragma once

void RegistraTutteLeAperture();
