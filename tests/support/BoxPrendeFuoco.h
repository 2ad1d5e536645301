// The scripted desktop's boxes taking the activation while they are up, as a real box does: the
// window's focused box loses the focus to it and gets it back once the box is answered. Off
// unless a test asks for it; ends with the test's desktop.
#pragma once

void BoxPrendonoIlFuoco(bool b);
