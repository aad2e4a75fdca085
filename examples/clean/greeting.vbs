' Greets the user according to the time of day.
Dim greeting
If Hour(Now) < 12 Then
  greeting = "Good morning"
Else
  greeting = "Good afternoon"
End If
MsgBox greeting
