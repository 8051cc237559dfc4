// The screens of note writing that the editor brings.
#pragma once

class Router;

void addEditorRoutes(Router &router);
