// Puts the payment screens in the route table.
#pragma once

class Router;

void addPaymentsRoutes(Router &router);
