#pragma once
// Installs the handlers of the host's store, video and share answers. Each runs on the main
// thread, in the order the host reported.

void installStoreAnswers();
