// Counts page views and screen loads for the classes listed in resources/analytics.
#pragma once

// From here on, for every screen of the app.
void startPageAnalytics();
