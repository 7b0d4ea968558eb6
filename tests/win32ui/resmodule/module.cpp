// A module that exports nothing but its resource table, loaded by the resource tests as a plug-in would be.
