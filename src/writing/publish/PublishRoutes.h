// The screens around publishing a note: the topic and book pickers, the page after publishing and the
// forward editor.
#pragma once

class Router;

void addPublishRoutes(Router &router);
