// The estimates' windows that the folders below open through the table of openings.
#pragma once

void RegistraAperturePreventivi();
